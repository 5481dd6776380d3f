import { describe, expect, it } from "vitest";
import type { MergeContact } from "../lib/mergeTags";
import { mergeTemplate } from "./mergeTemplate";

const jane: MergeContact = {
  id: 7,
  practice_id: 3,
  salutation: "Dr.",
  first_name: "Jane",
  last_name: "Smith",
  title: "MD",
  email: "jane@briarcliffpeds.com",
  phone: "(914) 555-0101",
  notes: "not a tag",
  emailed: false,
  practice_name: "Briarcliff Pediatric",
  practice_city: "Briarcliff",
  practice_state: "NY",
  practice_category: "Pediatrician",
  practice_phone: "(914) 555-0100",
};

describe("mergeTemplate", () => {
  it.each([
    ["{{name}}", "Dr. Jane Smith"],
    ["{{full_name}}", "Dr. Jane Smith"],
    ["{{first_name}}", "Jane"],
    ["{{last_name}}", "Smith"],
    ["{{salutation}}", "Dr."],
    ["{{title}}", "MD"],
    ["{{email}}", "jane@briarcliffpeds.com"],
    ["{{phone}}", "(914) 555-0101"],
    ["{{practice_name}}", "Briarcliff Pediatric"],
    ["{{practice_city}}", "Briarcliff"],
    ["{{practice_state}}", "NY"],
    ["{{practice_phone}}", "(914) 555-0100"],
    ["{{category}}", "Pediatrician"],
  ])("fills %s", (text, expected) => {
    expect(mergeTemplate(text, jane)).toBe(expected);
  });

  it.each([
    ["names are case-sensitive", "{{Name}}", "{{Name}}"],
    ["spaces inside the braces make no tag", "{{ name }}", "{{ name }}"],
    ["a practice field that is no tag stays", "{{zip}}", "{{zip}}"],
    ["a contact field that is no tag stays", "{{notes}}", "{{notes}}"],
    ["single braces stay", "{name} {{name} {name}}", "{name} {{name} {name}}"],
    ["an outer third brace stays", "{{{name}}}", "{Dr. Jane Smith}"],
    ["an empty name makes no tag", "{{}}", "{{}}"],
    ["a name of other characters makes no tag", "{{naïve}} {{a-b}}", "{{naïve}} {{a-b}}"],
    [
      "text around tags is copied",
      "Hi {{first_name}},\n{{practice_name}}!",
      "Hi Jane,\nBriarcliff Pediatric!",
    ],
    ["a tag right after an unknown one is still merged", "{{x}}{{last_name}}", "{{x}}Smith"],
    ["braces before a tag do not hide it", "{{x{{last_name}}", "{{xSmith"],
    ["no text stays no text", "", ""],
  ])("%s", (_case, text, expected) => {
    expect(mergeTemplate(text, jane)).toBe(expected);
  });

  it("inserts values literally, without merging them again or reading $ patterns", () => {
    const odd = { ...jane, first_name: "{{last_name}}", last_name: "$& $1 $$" };
    expect(mergeTemplate("{{first_name}}|{{last_name}}", odd)).toBe("{{last_name}}|$& $1 $$");
  });

  it.each([
    [
      "leaves out empty parts of the name",
      { salutation: "Dr.", first_name: "", last_name: "Lee" },
      "Dr. Lee",
    ],
    [
      "gives only the last name when nothing else is set",
      { salutation: "", first_name: "", last_name: "Lee" },
      "Lee",
    ],
    [
      "treats missing parts as empty",
      { salutation: null, first_name: undefined, last_name: "Lee" },
      "Lee",
    ],
  ])("{{name}} %s", (_case, parts, expected) => {
    expect(mergeTemplate("{{name}}", { ...jane, ...parts } as MergeContact)).toBe(expected);
  });

  it("gives the empty text for missing or null fields", () => {
    const bare: MergeContact = { practice_name: null };
    expect(
      mergeTemplate("[{{practice_name}}|{{practice_phone}}|{{category}}|{{name}}]", bare),
    ).toBe("[|||]");
  });

  describe("the user's own details", () => {
    const sender = {
      name: "Ann Lee",
      company: "Acme Pharma",
      phone: "+1 555 0100",
      signature: "Best,\nAnn {{name}}",
    };
    it.each([
      ["{{my_name}}", "Ann Lee"],
      ["{{my_company}}", "Acme Pharma"],
      ["{{my_phone}}", "+1 555 0100"],
      // Goes in as written: a tag in the signature is not merged again.
      ["{{signature}}", "Best,\nAnn {{name}}"],
      ["[Your Name]\n[Your Title] | [Your Company]", "Ann Lee\n[Your Title] | Acme Pharma"],
      ["[your name] [Your  Name]", "[your name] [Your  Name]"],
    ])("%s", (text, expected) => {
      expect(mergeTemplate(text, { ...jane, sender })).toBe(expected);
    });

    it("leaves a placeholder whose detail is not set, and gives empty tags", () => {
      const partly = { ...sender, company: "" };
      expect(
        mergeTemplate("[Your Name] [Your Company] {{my_company}}|", { ...jane, sender: partly }),
      ).toBe("Ann Lee [Your Company] |");
      expect(mergeTemplate("[Your Name] {{my_name}}|{{signature}}|", jane)).toBe("[Your Name] ||");
    });
  });
});
