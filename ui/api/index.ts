export * from "./commands";
export { invokeCommand } from "./transport";
export type * from "./types";
