import MergeTagChips from "../components/MergeTagChips";
import { TEMPLATE_TAGS } from "../lib/mergeTags";

/** Reference of the tags a template may use; the chips are for reading only. */
export default function MergeTagPanel() {
  return (
    <section className="mb-6 rounded-card border border-border bg-surface p-4">
      <h2 className="mb-3 text-caption font-semibold tracking-widest text-accent uppercase">
        Merge Tags
      </h2>
      <MergeTagChips tags={TEMPLATE_TAGS} />
      <p className="mt-3 text-label text-muted">
        Use these tags in your subject or body — they are replaced with real contact data when
        composing.
      </p>
    </section>
  );
}
