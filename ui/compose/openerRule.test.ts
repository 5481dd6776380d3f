import { describe, expect, it } from "vitest";
import { buildMailto } from "./buildMailto";
import { openerAccepts } from "./openerRule";

describe("openerAccepts", () => {
  // The cases the host's own check is tested with.
  it.each([
    ["mailto:ann@example.com", true],
    ["mailto:_ann@example.com", true],
    ["mailto:1ann@example.com", true],
    ["mailto:éa@example.fr", true],
    ["mailto:名前@example.jp", true],
    ["mailto:٣a", true],
    ["mailto:ab", true],
    ["mailto:ab?subject=Hi%20there&body=x", true],
    ["tel:5551234", true],
    ["http://example.com", true],
    ["https://example.com/path?q=1", true],
    ["mailto: ann@example.com", false],
    ["mailto:.ann@example.com", false],
    ["mailto:+ann@example.com", false],
    ["mailto:", false],
    ["mailto:a", false],
    ["mailto:a\nb", false],
    ["MAILTO:ann@example.com", false],
    ["file:///etc/passwd", false],
    ["javascript:alert(1)", false],
    ["https://", false],
    ["http:/example.com", false],
    [" mailto:ann@example.com", false],
    ["", false],
  ])("%j: %s", (url, accepted) => {
    expect(openerAccepts(url)).toBe(accepted);
  });

  it("refuses the messages of addresses that begin with a space, a plus or a dot", () => {
    const accepted = (email: string) => openerAccepts(buildMailto({ email }, "", ""));
    expect(["ann@x.test", "_a@x.test", "élodie@x.test"].map(accepted)).toEqual([true, true, true]);
    expect([" ann@x.test", "+plus@x.test", ".dot@x.test", ""].map(accepted)).toEqual([
      false,
      false,
      false,
      false,
    ]);
  });
});
