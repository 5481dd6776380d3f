import { describe, expect, it } from "vitest";
import { recordChanged } from "./recordChanged";

describe("recordChanged", () => {
  it.each([
    [{ name: "A", city: "" }, { name: "A", city: "" }, false],
    [{ name: "A", city: "" }, { name: "A ", city: "" }, true],
    [{ name: "A", city: "" }, { name: "A", city: "Rye" }, true],
    [{ id: 1, emailed: true }, { id: 1, emailed: false }, true],
  ])("%o to %o: %s", (original, edited, changed) => {
    expect(recordChanged(original, edited)).toBe(changed);
  });
});
