export * from "./commands";
export { parseAnswer, type UnparsedAnswer } from "./transport";
export { onWrite } from "./writes";
export { onMenuCommand, type MenuCommand } from "./menu";
export type * from "./types";
