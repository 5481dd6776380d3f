import { describe, expect, it } from "vitest";
import { buildMailto, encodeAddress, percentEncode, subjectOnlyMailto } from "./buildMailto";

describe("percentEncode", () => {
  it.each([
    ["A & B?", "A%20%26%20B%3F"],
    ["line\nbreak", "line%0Abreak"],
    ["crlf\r\n", "crlf%0D%0A"],
    ["-_.!~*'()", "-_.!~*'()"],
    ["AZaz09", "AZaz09"],
    ["#%+=/:;@,$[]", "%23%25%2B%3D%2F%3A%3B%40%2C%24%5B%5D"],
    ["é", "%C3%A9"],
    ["€", "%E2%82%AC"],
    ["😀", "%F0%9F%98%80"],
    ["", ""],
  ])("%j -> %s", (text, expected) => {
    expect(percentEncode(text)).toBe(expected);
  });

  it("agrees with encodeURIComponent on well-formed text", () => {
    const text = "Dear Dr. Lee,\n\nThanks — 50% off (today) at Café ✓ #1 & more? ~*'!\t😀";
    expect(percentEncode(text)).toBe(encodeURIComponent(text));
  });

  it("writes a lone surrogate as the replacement character instead of failing", () => {
    expect(percentEncode("a\uD800b")).toBe("a%EF%BF%BDb");
  });
});

describe("encodeAddress", () => {
  it.each([
    ["an ordinary address", "jane.smith@briarcliffpeds.com", "jane.smith@briarcliffpeds.com"],
    [
      "other address characters",
      "o'neil+crm_1!~*$=/{}|^`@x-y.com",
      "o'neil+crm_1!~*$=/{}|^`@x-y.com",
    ],
    ["letters of any script", "josé@exämple.de 用户@例子.中国", "josé@exämple.de%20用户@例子.中国"],
    ["a question mark", "a@x.com?cc=b@y.com", "a@x.com%3Fcc=b@y.com"],
    ["an ampersand", "a@x.com&bcc=b@y.com", "a@x.com%26bcc=b@y.com"],
    ["a hash", "a#b@x.com", "a%23b@x.com"],
    ["a per cent sign", "a%3F@x.com", "a%253F@x.com"],
    ["spaces, untrimmed", " a@x.com ", "%20a@x.com%20"],
    ["line breaks and tabs", "a@x.com\r\n\tb", "a@x.com%0D%0A%09b"],
    ["Unicode white space", "a\u00A0b\u2028c\u3000d", "a%C2%A0b%E2%80%A8c%E3%80%80d"],
    ["control characters", "a\u0000b\u007Fc\u0085d", "a%00b%7Fc%C2%85d"],
    ["an empty address", "", ""],
  ])("%s", (_case, email, expected) => {
    expect(encodeAddress(email)).toBe(expected);
  });
});

describe("buildMailto", () => {
  it.each([
    [
      "subject and body encoded, the address as stored",
      "jane@briarcliffpeds.com",
      "A & B?",
      "Hi Jane,\nSee you.",
      "mailto:jane@briarcliffpeds.com?subject=A%20%26%20B%3F&body=Hi%20Jane%2C%0ASee%20you.",
    ],
    [
      "both parameters present when empty",
      "jane@x.com",
      "",
      "",
      "mailto:jane@x.com?subject=&body=",
    ],
    [
      "an address cannot add recipients or headers",
      "a@x.com?cc=evil@y.com&body=hi",
      "S",
      "B",
      "mailto:a@x.com%3Fcc=evil@y.com%26body=hi?subject=S&body=B",
    ],
  ])("%s", (_case, email, subject, body, expected) => {
    expect(buildMailto({ email }, subject, body)).toBe(expected);
  });
});

describe("subjectOnlyMailto", () => {
  it("carries the address and subject, and no body at all", () => {
    expect(subjectOnlyMailto({ email: "a&b@x.test" }, "A & B?")).toBe(
      "mailto:a%26b@x.test?subject=A%20%26%20B%3F",
    );
  });
});
