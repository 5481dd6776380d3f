import { INSERT_TAGS } from "./templateDraft";

/** Reference of the tags a template may use; the chips are for reading only. */
export default function MergeTagPanel() {
  return (
    <section className="mb-6 rounded-card border border-border bg-surface p-4">
      <h2 className="mb-3 text-caption font-semibold tracking-widest text-accent uppercase">
        Merge Tags
      </h2>
      <div className="mb-3 flex flex-wrap gap-1.5">
        {INSERT_TAGS.map((tag) => (
          <code
            key={tag}
            className="rounded-control border border-accent/20 bg-accent/10 px-2 py-0.5 font-mono text-caption text-accent"
          >
            {tag}
          </code>
        ))}
      </div>
      <p className="text-label text-muted">
        Use these tags in your subject or body — they are replaced with real contact data when
        composing.
      </p>
    </section>
  );
}
