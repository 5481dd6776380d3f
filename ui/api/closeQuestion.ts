// The desktop program asks the page before its window closes (the close button, the window
// manager, Ctrl+Q), as the page's own dialogs ask before they close with unsaved changes. It
// calls window.quorvelMayClose() and closes only on true.

declare global {
  interface Window {
    quorvelMayClose?: () => boolean;
  }
}

/** Answers the host's question with `mayClose`. */
export function answerCloseQuestion(mayClose: () => boolean) {
  window.quorvelMayClose = mayClose;
}
