export * from "./commands";
export {
  invokeWorkerBytesCall,
  parseAnswer,
  type UnparsedAnswer,
  type WorkerBytesCall,
} from "./transport";
export { onWrite } from "./writes";
export { onMenuCommand, type MenuCommand } from "./menu";
export type * from "./types";
