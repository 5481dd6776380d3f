import { describe, expect, it } from "vitest";
import { addressProblem } from "./emailAddress";

describe("addressProblem", () => {
  it.each([
    "",
    "jane@example.com",
    "+plus@alpha.test",
    "o'brien@mail.example.co.uk",
    "é@exämple.de",
  ])("takes %j", (email) => {
    expect(addressProblem(email)).toBeNull();
  });
  it.each([
    ["not-an-email", "exactly one @"],
    ["noa@@example", "exactly one @"],
    ["a@x.com, b@y.com", "one address only"],
    ["a@x.com b@y.com", "one address only"],
    ["a@x.com;b@y.com", "one address only"],
    [" ", "one address only"],
    ["@example.com", "before the @"],
    ["noa@example", "a domain with a dot"],
    ["noa@example.", "a domain with a dot"],
    ["noa@.example.com", "a domain with a dot"],
    ["noa@example..com", "a domain with a dot"],
  ])("refuses %j: %s", (email, reason) => {
    expect(addressProblem(email)).toContain(reason);
  });
});
