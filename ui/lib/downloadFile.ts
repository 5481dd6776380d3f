/** Hands the browser an export to download as `name`: the dev host streams the file from `url`,
 *  a path of the page's own origin that serves it once. The browser saves it as it arrives,
 *  so the page never holds the file. */
export function downloadFile(name: string, url: string) {
  const link = document.createElement("a");
  link.href = url;
  link.download = name;
  link.hidden = true;
  document.body.append(link);
  link.click();
  link.remove();
}
