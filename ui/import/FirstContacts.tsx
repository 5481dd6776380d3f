import type { Contact } from "../api";

/** The file's first contacts as the import reads their names, so that the user sees what a
 *  letter will call them before anything is stored. */
export default function FirstContacts({ contacts }: { contacts: Contact[] }) {
  if (contacts.length === 0) return null;
  const cell = "truncate px-2 py-1 text-left";
  return (
    <table className="w-full table-fixed border-collapse rounded-card border border-border bg-bg text-label">
      <caption className="pb-1 text-left text-xs text-muted">
        How the first contacts are read
      </caption>
      <thead className="text-muted">
        <tr>
          <th scope="col" className={`${cell} w-[30%] font-normal`}>
            Practice
          </th>
          <th scope="col" className={`${cell} font-normal`}>
            Salutation
          </th>
          <th scope="col" className={`${cell} font-normal`}>
            First name
          </th>
          <th scope="col" className={`${cell} font-normal`}>
            Last name
          </th>
          <th scope="col" className={`${cell} font-normal`}>
            Title
          </th>
        </tr>
      </thead>
      <tbody className="text-text">
        {contacts.map((contact, index) => (
          <tr key={index} className="border-t border-divider">
            {[
              contact.practice_name ?? "",
              contact.salutation,
              contact.first_name,
              contact.last_name,
              contact.title,
            ].map((value, at) => (
              <td key={at} dir="auto" title={value} className={cell}>
                {value}
              </td>
            ))}
          </tr>
        ))}
      </tbody>
    </table>
  );
}
