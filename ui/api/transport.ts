// One build runs in two places: inside the desktop program's web view, where calls travel
// as script messages, and in a browser against the dev host, where they travel over HTTP
// with the token the dev host wrote into the page. A file's bytes travel over HTTP in both:
// the desktop program takes them on the page's own scheme.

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

/** The desktop's answer text, unparsed. */
async function askDesktop(handler: ScriptMessageHandler, name: string, args: string) {
  try {
    return await handler.postMessage({ name, args });
  } catch (error) {
    // The desktop host rejects with an Error whose message is the back end's error text.
    throw error instanceof Error ? error.message : String(error);
  }
}

function devHostToken(): string {
  return document.querySelector<HTMLMetaElement>('meta[name="quorvel-token"]')?.content ?? "";
}

/** Posts to the page's own origin: the dev host, or the desktop program's own scheme. */
function postToHost(path: string, contentType: string, body: BodyInit, token = devHostToken()) {
  return fetch(path, {
    method: "POST",
    headers: { "Content-Type": contentType, "X-Quorvel-Token": token },
    body,
  });
}

/** The error string of a refused call, from the answer's text. */
function refusal(response: Response, text: string): string {
  try {
    const value: unknown = JSON.parse(text);
    return typeof value === "string" ? value : JSON.stringify(value);
  } catch {
    return `${response.status} ${response.statusText}: ${text}`;
  }
}

// A large answer read as text is decoded piece by piece on the page's thread while it
// arrives, into a string JSON.parse reads three times slower; its bytes decoded in one go
// cost less than either. Taken as a Blob, the bytes are gathered while they arrive without
// the page's thread, which then copies them once instead of chunk by chunk.
const utf8 = new TextDecoder();

async function parsedAnswer(answer: Promise<Response>): Promise<unknown> {
  const response = await answer;
  const text = utf8.decode(await (await response.blob()).arrayBuffer());
  if (!response.ok) throw refusal(response, text);
  try {
    return JSON.parse(text);
  } catch {
    throw `${response.status} ${response.statusText}: ${text}`;
  }
}

/** The desktop's answer text, parsed; the error string when it is no JSON text. */
function parseDesktopAnswer(text: string): unknown {
  try {
    return JSON.parse(text);
  } catch {
    throw `the answer is not JSON text: ${text.slice(0, 200)}`;
  }
}

const invokePath = (name: string) => `/invoke/${encodeURIComponent(name)}`;

/** Sends one call with its arguments as JSON text, which the desktop takes as its script
 *  message's text. Resolves with the JSON result or rejects with the error string. */
export async function invokeCommand<T>(name: string, args: Args = {}): Promise<T> {
  const text = JSON.stringify(args);
  const handler = desktopHandler();
  const answer = handler
    ? parseDesktopAnswer(await askDesktop(handler, name, text))
    : await parsedAnswer(postToHost(invokePath(name), "application/json", text));
  return answer as T;
}

const bytesPath = (name: string) => `/invoke-bytes/${encodeURIComponent(name)}`;

/**
 * Sends a call whose one argument is a file's bytes as they are (no Base64 text), posted to
 * the page's own origin, which both hosts serve. A browser sends the file itself and the
 * script never holds its bytes (an ArrayBuffer body took Chromium five times as long for a
 * 27 MB workbook). The desktop program gets the file's content instead: WebKitGTK 2.50
 * crashes the program when it reads a body made of a Blob (a File is one) sent to its own
 * scheme, while an ArrayBuffer arrives intact. (Its script messages would carry an
 * ArrayBuffer as an empty object and a typed array as one property per byte.)
 */
export async function invokeBytesCall<T>(name: string, file: Blob): Promise<T> {
  const body = desktopHandler() ? await file.arrayBuffer() : file;
  return (await parsedAnswer(postToHost(bytesPath(name), "application/octet-stream", body))) as T;
}
