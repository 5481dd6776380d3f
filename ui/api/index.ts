export * from "./commands";
export { onWrite } from "./writes";
export { onMenuCommand, type MenuCommand } from "./menu";
export type * from "./types";
export { answerCloseQuestion } from "./closeQuestion";
