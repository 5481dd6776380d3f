export * from "./commands";
export { invokeCommand } from "./transport";
export { onWrite } from "./writes";
export type * from "./types";
