// One build runs in two places: inside the desktop program's web view, where calls travel
// as script messages, and in a browser against the dev host, where they travel over HTTP
// with the token the dev host wrote into the page. A file's bytes travel over HTTP in both:
// the desktop program answers them on the page's own scheme.

type Args = Record<string, unknown>;

// Arguments and result cross as JSON text: WebKit copies a string at once but an object
// property by property, which takes seconds for 50,000 contacts.
interface ScriptMessageHandler {
  postMessage(message: { name: string; args: string }): Promise<string>;
}

declare global {
  interface Window {
    webkit?: { messageHandlers?: Record<string, ScriptMessageHandler | undefined> };
  }
}

const HANDLER_NAME = "quorvel";

function desktopHandler(): ScriptMessageHandler | undefined {
  return window.webkit?.messageHandlers?.[HANDLER_NAME];
}

async function invokeInDesktop(handler: ScriptMessageHandler, name: string, args: Args) {
  try {
    return JSON.parse(await handler.postMessage({ name, args: JSON.stringify(args) })) as unknown;
  } catch (error) {
    // The desktop host rejects with an Error whose message is the back end's error text.
    throw error instanceof Error ? error.message : String(error);
  }
}

function devHostToken(): string {
  return document.querySelector<HTMLMetaElement>('meta[name="quorvel-token"]')?.content ?? "";
}

/** Posts to the page's own origin: the dev host, or the desktop program's own scheme. */
async function postToHost(path: string, contentType: string, body: BodyInit) {
  const response = await fetch(path, {
    method: "POST",
    headers: { "Content-Type": contentType, "X-Quorvel-Token": devHostToken() },
    body,
  });
  const text = await response.text();
  let value: unknown;
  try {
    value = JSON.parse(text);
  } catch {
    throw `${response.status} ${response.statusText}: ${text}`;
  }
  if (!response.ok) throw typeof value === "string" ? value : JSON.stringify(value);
  return value;
}

/** Sends one call; resolves with its JSON result or rejects with the error string. */
export function invokeCommand<T>(name: string, args: Args = {}): Promise<T> {
  const handler = desktopHandler();
  const answer = handler
    ? invokeInDesktop(handler, name, args)
    : postToHost(`/invoke/${encodeURIComponent(name)}`, "application/json", JSON.stringify(args));
  return answer as Promise<T>;
}

/**
 * Sends one call whose one argument is a file's bytes, as they are: no Base64 text is built.
 * Both hosts take them the same way, posted to the page's own origin. A browser sends the
 * file itself and the script never holds its bytes (an ArrayBuffer body took Chromium five
 * times as long for a 27 MB workbook). The desktop program gets the file's content instead:
 * WebKitGTK 2.50 crashes the program when it reads a body made of a Blob (a File is one)
 * sent to its own scheme, while an ArrayBuffer arrives intact. (Its script messages would
 * carry an ArrayBuffer as an empty object and a typed array as one property per byte.)
 */
export async function invokeWithBytes<T>(name: string, file: Blob): Promise<T> {
  const body = desktopHandler() ? await file.arrayBuffer() : file;
  return (await postToHost(
    `/invoke-bytes/${encodeURIComponent(name)}`,
    "application/octet-stream",
    body,
  )) as T;
}
