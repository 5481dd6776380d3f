export * from "./commands";
export * from "./duplicateCommands";
export { onWrite } from "./writes";
export { onMenuCommand, type MenuCommand } from "./menu";
export type * from "./types";
export { answerCloseQuestion } from "./closeQuestion";
