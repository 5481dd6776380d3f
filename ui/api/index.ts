export * from "./commands";
export { invokeCommand } from "./transport";
export { onWrite } from "./writes";
export { onMenuCommand, type MenuCommand } from "./menu";
export type * from "./types";
