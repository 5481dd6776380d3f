// The least a page can do with the contacts page's lists: ask for them as the page does, read
// them as the page does (gathered as a Blob, its bytes decoded in one go, then parsed), and
// show that they came.
// The contacts bench times `fetchLists` in this page once it has loaded, as its floor, and a
// whole visit to this page beside a visit to the real one.
const utf8 = new TextDecoder();
const token = document.querySelector('meta[name="quorvel-token"]').content;

window.fetchLists = () =>
  Promise.all(
    ["get_practices", "get_contacts", "get_templates"].map(async (name) => {
      const response = await fetch(`/invoke/${name}`, {
        method: "POST",
        headers: { "X-Quorvel-Token": token, "Content-Type": "application/json" },
        body: "{}",
      });
      return JSON.parse(utf8.decode(await (await response.blob()).arrayBuffer()));
    }),
  );

window.fetchLists().then(([practices, contacts]) => {
  const shown = document.createElement("section");
  shown.textContent = `${practices.length} practices, ${contacts.length} contacts`;
  document.body.append(shown);
});
