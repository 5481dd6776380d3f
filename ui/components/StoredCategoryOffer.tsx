/** "Stored as “Pediatrician”. Use “Pediatrician”": the stored way of writing a category, in
 *  place of one that differs from it only in letter case or surrounding spaces. */
export default function StoredCategoryOffer({
  offer,
  onUse,
}: {
  offer: string;
  onUse: (category: string) => void;
}) {
  return (
    <p className="mt-1 text-caption text-accent2" role="status">
      Stored as “<bdi>{offer}</bdi>”.{" "}
      <button type="button" className="underline hover:text-text" onClick={() => onUse(offer)}>
        Use “<bdi>{offer}</bdi>”
      </button>
    </p>
  );
}
