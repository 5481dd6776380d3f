import { describe, expect, it } from "vitest";
import { splitLayoutName, stackedLayoutName } from "./names";

type Case = [name: string, title: string, first: string, last: string, resultTitle: string];

describe("split-column layout names", () => {
  const cases: Case[] = [
    ["Jane Smith", "", "Jane", "Smith", ""],
    ["Mary Ann Smith", "", "Mary Ann", "Smith", ""],
    ["Dr. Jane Smith", "", "Dr. Jane", "Smith", ""],
    ["Jane", "", "Jane", "", ""],
    ["Jane  Smith\t MD", "", "Jane Smith", "", "MD"],
    ["Jane Smith MD", "", "Jane Smith", "", "MD"],
    ["Smith MD", "", "Smith", "", "MD"],
    ["Jane Smith phd", "", "Jane Smith", "", "PhD"],
    ["Jane Smith cpnp", "", "Jane Smith", "", "CPNP"],
    ["Smith, Jane", "", "Smith, Jane", "", ""],
    ["Smith, MD", "", "Smith,", "", "MD"],
    ["Jane Smith, MD", "", "Jane", "Smith", ""],
    ["MD", "", "MD", "", ""],
    ["Jane Smith MD", "NP", "Jane Smith", "MD", "NP"],
    ["Smith, Jane", "RN", "Smith, Jane", "", "RN"],
    // The list's order decides between two candidates: MD comes before DO.
    ["Jane DO Smith MD", "", "Jane DO Smith", "", "MD"],
    ["Jane MD Smith DO", "", "Jane MD Smith", "", "DO"],
    // A title word inside the first name; the last name stays as it is.
    ["Jane MS Lee", "", "Jane", "Lee", "MS"],
    // The title word comes off only as a whole word: a name that merely ends in its letters
    // keeps them.
    ["Jane MS Adams", "", "Jane", "Adams", "MS"],
    ["Ann Williams MS", "", "Ann Williams", "", "MS"],
    ["Jane Waldo DO", "", "Jane Waldo", "", "DO"],
  ];
  it.each(cases)("%j with title %j", (name, title, first, last, resultTitle) => {
    expect(splitLayoutName(name, title)).toEqual({
      first_name: first,
      last_name: last,
      title: resultTitle,
    });
  });
});

describe("stacked layout names", () => {
  const cases: Case[] = [
    ["Jane Smith", "", "Jane", "Smith", ""],
    ["Jane Smith MD", "", "Jane", "Smith", "MD"],
    ["Mary Ann Smith do", "", "Mary Ann", "Smith", "DO"],
    ["Smith MD", "", "", "Smith", "MD"],
    ["Jane Smith, MD", "", "Jane", "Smith", ""],
    ["Smith, Jane", "", "Smith", "", ""],
    ["MD", "", "MD", "", ""],
    ["Dr. Jane Smith", "", "Dr. Jane", "Smith", ""],
    // PhD is not a title word of this layout, and only the last word is tested.
    ["Jane Smith PhD", "", "Jane Smith", "PhD", ""],
    ["Jane MD Smith", "", "Jane MD", "Smith", ""],
    ["Jane Smith MD", "NP", "Jane Smith", "MD", "NP"],
    [", MD", "", "", "", ""],
  ];
  it.each(cases)("%j with title %j", (name, title, first, last, resultTitle) => {
    expect(stackedLayoutName(name, title)).toEqual({
      first_name: first,
      last_name: last,
      title: resultTitle,
    });
  });
});
