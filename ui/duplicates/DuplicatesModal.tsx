import { useEffect, useState } from "react";
import { Combine, LoaderCircle, Undo2, X } from "lucide-react";
import {
  dismissDuplicates,
  findDuplicates,
  mergeContacts,
  mergePractices,
  undoMerge,
  type Contact,
  type DuplicateGroup,
  type Duplicates,
  type Practice,
  type RecordKind,
} from "../api";
import Button from "../components/Button";
import DialogActions from "../components/DialogActions";
import Modal from "../components/Modal";
import { groupReasons } from "../lib/duplicateText";
import { fullName } from "../lib/fullName";
import type { ShowToast } from "../lib/toast";
import { useSubmitOnce } from "../lib/useSubmitOnce";
import MergeReview from "./MergeReview";
import {
  CONTACT_FIELDS,
  PRACTICE_FIELDS,
  defaultWinners,
  idOf,
  mergedValues,
  winnerList,
  type MergeField,
} from "./mergeFields";

export interface DuplicatesModalProps {
  showToast: ShowToast;
  onClose: () => void;
  /** Told after each merge and each undo, for the page behind to load again. */
  onChanged: () => void;
}

type Listing =
  | { state: "loading" }
  | { state: "failed"; error: string }
  | { state: "listed"; duplicates: Duplicates };

/** The group under review, the record kept and each field's winner. */
type Review = (
  | { kind: "practices"; group: DuplicateGroup<Practice> }
  | { kind: "contacts"; group: DuplicateGroup<Contact> }
) & { keep: number; winners: Record<string, number> };

const fieldsOf = (kind: RecordKind) =>
  (kind === "practices" ? PRACTICE_FIELDS : CONTACT_FIELDS) as readonly MergeField<
    Practice | Contact
  >[];

/** The kept record's name once merged. */
function resultName(review: Review) {
  const value = mergedValues(fieldsOf(review.kind), review.group.records, review.winners);
  return review.kind === "practices"
    ? value.name
    : fullName({
        salutation: value.salutation,
        first_name: value.first_name,
        last_name: value.last_name,
      });
}

/** The last merge, which its line under the title can take back. */
interface Done {
  text: string;
  undo: number | null;
}

const describeError = (error: unknown) => (typeof error === "string" ? error : String(error));

export const describePractice = (practice: Practice) =>
  [practice.name, practice.city, practice.phone, practice.veeva_id && `Veeva ${practice.veeva_id}`]
    .filter(Boolean)
    .join(" · ");

export const describeContact = (contact: Contact) =>
  [fullName(contact) || "(no name)", contact.practice_name, contact.email]
    .filter(Boolean)
    .join(" · ");

const idsOf = (records: readonly { id?: number | null }[]) => records.map(idOf);

/** "Find duplicates": the groups of likely duplicates, strongest first, each with why; a group
 *  can be dismissed as not duplicates or reviewed and merged, and a merge taken back. */
export default function DuplicatesModal({ showToast, onClose, onChanged }: DuplicatesModalProps) {
  const [listing, setListing] = useState<Listing>({ state: "loading" });
  const [loads, setLoads] = useState(0);
  const [review, setReview] = useState<Review | null>(null);
  const [done, setDone] = useState<Done | null>(null);
  const [failure, setFailure] = useState("");

  useEffect(() => {
    let current = true;
    findDuplicates().then(
      (duplicates) => current && setListing({ state: "listed", duplicates }),
      (error: unknown) => current && setListing({ state: "failed", error: describeError(error) }),
    );
    return () => {
      current = false;
    };
  }, [loads]);
  const reload = () => setLoads((n) => n + 1);

  const openReview = (
    next:
      | { kind: "practices"; group: DuplicateGroup<Practice> }
      | { kind: "contacts"; group: DuplicateGroup<Contact> },
  ) => {
    const keep = idOf(next.group.records[0]);
    setFailure("");
    setReview({
      ...next,
      keep,
      winners: defaultWinners(fieldsOf(next.kind), next.group.records, keep),
    });
  };
  const chooseKeep = (keep: number) =>
    setReview(
      (current) =>
        current && {
          ...current,
          keep,
          winners: defaultWinners(fieldsOf(current.kind), current.group.records, keep),
        },
    );
  const chooseWinner = (field: string, id: number) =>
    setReview((current) => current && { ...current, winners: { ...current.winners, [field]: id } });

  const dismiss = useSubmitOnce(async (kind: RecordKind, ids: number[]) => {
    setFailure("");
    try {
      await dismissDuplicates(kind, ids);
      reload();
    } catch (error) {
      setFailure(`The group could not be set aside: ${describeError(error)}`);
      showToast("Could not dismiss the group", "error");
    }
  });

  const merge = useSubmitOnce(async () => {
    if (!review) return;
    setFailure("");
    const run = review.kind === "practices" ? mergePractices : mergeContacts;
    const merged = idsOf(review.group.records).filter((id) => id !== review.keep);
    try {
      const change = await run(review.keep, merged, winnerList(review.winners));
      const count = merged.length;
      const noun = review.kind === "practices" ? "practice" : "contact";
      setDone({
        text: `Merged ${count} ${noun}${count === 1 ? "" : "s"} into ${resultName(review)}.`,
        undo: change.undo,
      });
      setReview(null);
      showToast("Merged ✓");
      onChanged();
      reload();
    } catch (error) {
      setFailure(`Nothing was merged: ${describeError(error)}`);
      showToast("Merge failed", "error");
    }
  });

  const undo = useSubmitOnce(async (change: number) => {
    setFailure("");
    try {
      await undoMerge(change);
      setDone({ text: "The merge was undone.", undo: null });
      showToast("Merge undone");
      onChanged();
      reload();
    } catch (error) {
      setFailure(`The merge could not be undone: ${describeError(error)}`);
      showToast("Undo failed", "error");
    }
  });

  const busy = dismiss.busy || merge.busy || undo.busy;
  const reviewing = review !== null;

  return (
    <Modal
      title={reviewing ? `Merge ${review.kind}` : "Find duplicates"}
      subtitle={reviewing ? groupReasons(review.kind, review.group.why) : undefined}
      width={860}
      level={999}
      backdropOpacity={80}
      onClose={onClose}
      footer={
        reviewing ? (
          <DialogActions
            onCancel={() => setReview(null)}
            onConfirm={() => merge.run()}
            icon={<Combine size={13} />}
            busyLabel="Merging…"
            disabled={busy}
          >
            Merge
          </DialogActions>
        ) : (
          <Button variant="cancel" onClick={onClose}>
            Close
          </Button>
        )
      }
    >
      <div className="flex flex-col gap-4">
        {failure && (
          <p role="alert" className="font-mono text-xs text-danger">
            {failure}
          </p>
        )}
        {reviewing ? (
          review.kind === "practices" ? (
            <MergeReview
              records={review.group.records}
              fields={PRACTICE_FIELDS}
              describe={describePractice}
              keep={review.keep}
              winners={review.winners}
              onKeep={chooseKeep}
              onWinner={chooseWinner}
            />
          ) : (
            <MergeReview
              records={review.group.records}
              fields={CONTACT_FIELDS}
              describe={describeContact}
              keep={review.keep}
              winners={review.winners}
              onKeep={chooseKeep}
              onWinner={chooseWinner}
            />
          )
        ) : (
          <>
            <div role="status" className="font-mono text-xs">
              {done && (
                <span className="flex flex-wrap items-center gap-3">
                  <span>{done.text}</span>
                  {done.undo !== null && (
                    <Button
                      variant="secondary"
                      size="toolbar"
                      icon={<Undo2 size={12} />}
                      disabled={busy}
                      onClick={() => void undo.run(done.undo!)}
                    >
                      Undo
                    </Button>
                  )}
                </span>
              )}
            </div>
            {listing.state === "loading" && (
              <p className="flex items-center gap-2 font-mono text-xs text-muted">
                <LoaderCircle size={14} className="animate-spin text-accent" />
                Looking for duplicates…
              </p>
            )}
            {listing.state === "failed" && (
              <p role="alert" className="font-mono text-xs text-danger">
                The duplicates could not be found: {listing.error}
              </p>
            )}
            {listing.state === "listed" && (
              <>
                <GroupList
                  kind="practices"
                  heading="Practices"
                  groups={listing.duplicates.practices}
                  describe={describePractice}
                  busy={busy}
                  onReview={(group) => openReview({ kind: "practices", group })}
                  onDismiss={(ids) => void dismiss.run("practices", ids)}
                />
                <GroupList
                  kind="contacts"
                  heading="Contacts"
                  groups={listing.duplicates.contacts}
                  describe={describeContact}
                  busy={busy}
                  onReview={(group) => openReview({ kind: "contacts", group })}
                  onDismiss={(ids) => void dismiss.run("contacts", ids)}
                />
              </>
            )}
          </>
        )}
      </div>
    </Modal>
  );
}

interface GroupListProps<R extends { id?: number | null }> {
  kind: RecordKind;
  heading: string;
  groups: DuplicateGroup<R>[];
  describe: (record: R) => string;
  busy: boolean;
  onReview: (group: DuplicateGroup<R>) => void;
  onDismiss: (ids: number[]) => void;
}

function GroupList<R extends { id?: number | null }>({
  kind,
  heading,
  groups,
  describe,
  busy,
  onReview,
  onDismiss,
}: GroupListProps<R>) {
  const headingId = `duplicates-${kind}`;
  return (
    <section aria-labelledby={headingId} className="flex flex-col gap-2">
      <h3 id={headingId} className="font-display text-sm font-bold">
        {heading}{" "}
        <span className="font-mono text-xs font-normal text-muted">({groups.length})</span>
      </h3>
      {groups.length === 0 ? (
        <p className="text-xs text-muted italic">No likely duplicates.</p>
      ) : (
        <ul aria-label={`Duplicate ${kind}`} className="flex flex-col gap-2">
          {groups.map((group) => {
            const ids = idsOf(group.records);
            const first = describe(group.records[0]);
            return (
              <li
                key={ids.join()}
                className="flex flex-wrap items-start gap-3 rounded-dialog border border-border bg-bg px-3 py-2"
              >
                <div className="min-w-0 flex-1">
                  <div className="text-label font-semibold text-accent">
                    {groupReasons(kind, group.why)}
                  </div>
                  <ul className="mt-1 flex flex-col gap-0.5 font-mono text-xs">
                    {group.records.map((record) => (
                      <li key={record.id ?? 0} className="break-words">
                        {describe(record)}
                      </li>
                    ))}
                  </ul>
                </div>
                <div className="flex gap-2">
                  <Button
                    variant="secondary"
                    size="toolbar"
                    icon={<X size={12} />}
                    disabled={busy}
                    aria-label={`Not duplicates: ${first}`}
                    onClick={() => onDismiss(ids)}
                  >
                    Not duplicates
                  </Button>
                  <Button
                    variant="secondary"
                    size="toolbar"
                    icon={<Combine size={12} />}
                    disabled={busy}
                    aria-label={`Review merge: ${first}`}
                    onClick={() => onReview(group)}
                  >
                    Review merge
                  </Button>
                </div>
              </li>
            );
          })}
        </ul>
      )}
    </section>
  );
}
