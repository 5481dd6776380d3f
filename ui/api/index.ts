export * from "./commands";
export { onWrite } from "./writes";
export type * from "./types";
