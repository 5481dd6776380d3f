import { describe, expect, it } from "vitest";
import { COMPOSER_TAGS, TEMPLATE_TAGS } from "./mergeTags";

describe("merge tags", () => {
  it("lists eight in the composer and offers ten on the templates page, in their orders", () => {
    expect(COMPOSER_TAGS).toEqual([
      "{{name}}",
      "{{first_name}}",
      "{{last_name}}",
      "{{title}}",
      "{{practice_name}}",
      "{{practice_city}}",
      "{{practice_phone}}",
      "{{category}}",
    ]);
    expect(TEMPLATE_TAGS).toEqual([
      "{{salutation}}",
      "{{first_name}}",
      "{{last_name}}",
      "{{full_name}}",
      "{{title}}",
      "{{practice_name}}",
      "{{practice_city}}",
      "{{practice_state}}",
      "{{practice_phone}}",
      "{{category}}",
    ]);
  });
});
