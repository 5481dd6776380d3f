import { describe, expect, it } from "vitest";
import type { MailQueue, Template } from "../../api";
import { contact } from "../../test-support/testRecords";
import { leftOutCounts, newlyDeleted, queueCounts, shownLetter, summaryLine } from "./queueLetter";

const PEDS: Template = { id: 1, category: "Peds", title: "MD", subject: "P", body: "p" };
const DERM: Template = { id: 2, category: "Derm", title: "MD", subject: "D", body: "d" };
const ann = contact({ id: 10, practice_category: "Peds", title: "MD", email: "a@x.test" });
const bo = contact({ id: 11, practice_category: "Derm", title: "MD", email: "b@x.test" });

function queue(fields: Partial<MailQueue> = {}): MailQueue {
  return {
    position: 0,
    template_id: null,
    subject: null,
    body: null,
    started_at: "2026-12-01T09:00:00Z",
    letters: [
      { contact_id: 10, name: "Ann", state: "waiting" },
      { contact_id: 11, name: "Bo", state: "waiting" },
    ],
    left_out: [],
    contact: ann,
    ...fields,
  };
}

describe("shownLetter", () => {
  it.each([
    { label: "each contact's best match", fields: {}, position: 1, start: DERM, gone: false },
    {
      label: "the run's one template",
      fields: { template_id: 1 },
      position: 1,
      start: PEDS,
      gone: false,
    },
    {
      label: "the run's template deleted: the best match, said",
      fields: { template_id: 9 },
      position: 1,
      start: DERM,
      gone: true,
    },
    {
      label: "the kept text, under its template's name",
      fields: { template_id: 1, subject: "S {{name}}", body: "B" },
      position: 1,
      start: { id: 1, category: "Peds", title: "MD", subject: "S {{name}}", body: "B" },
      gone: false,
    },
  ])("$label", ({ fields, position, start, gone }) => {
    const shown = shownLetter(queue({ ...fields, position, contact: bo }), [PEDS, DERM]);
    expect(shown?.contact).toBe(bo);
    expect(shown?.start).toEqual(start);
    expect(shown?.templateGone).toBe(gone);
    expect([shown?.place, shown?.count]).toEqual([2, 2]);
  });

  it("shows nothing once the run is through", () => {
    expect(shownLetter(queue({ position: 2, contact: null }), [PEDS])).toBeNull();
  });
});

describe("the run's figures", () => {
  it("counts a deleted contact's letter as skipped and says the left-out ones", () => {
    const run = queue({
      position: 2,
      letters: [
        { contact_id: 10, name: "Ann", state: "sent" },
        { contact_id: 11, name: "Bo", state: "deleted" },
      ],
      left_out: [
        { contact_id: 12, name: "Cy", reason: "no_address" },
        { contact_id: 13, name: "Di", reason: "recent" },
      ],
    });
    expect(summaryLine(queueCounts(run))).toBe(
      "1 sent, 1 skipped, 1 without address, 1 e-mailed recently",
    );
    expect(queueCounts(run).through).toBe(true);
    expect(newlyDeleted(queue(), run)).toEqual(["Bo"]);
    expect(newlyDeleted(run, run)).toEqual([]);
  });

  it("leaves out as the back end does: no address, then e-mailed within the days", () => {
    const now = new Date("2026-12-20T12:00:00Z");
    const contacts = [
      contact({ email: "a@x.test" }),
      contact({ email: " \t" }),
      contact({ email: "c@x.test", last_emailed_at: "2026-12-18T12:00:00Z" }),
      contact({ email: "", last_emailed_at: "2026-12-18T12:00:00Z" }),
      contact({ email: "e@x.test", last_emailed_at: "2026-10-01T12:00:00Z" }),
    ];
    expect(leftOutCounts(contacts, 30, false, now)).toEqual({
      noAddress: 2,
      recent: 1,
      letters: 2,
    });
    expect(leftOutCounts(contacts, 30, true, now)).toEqual({ noAddress: 2, recent: 0, letters: 3 });
    expect(leftOutCounts(contacts, 1, false, now)).toEqual({ noAddress: 2, recent: 0, letters: 3 });
  });
});
