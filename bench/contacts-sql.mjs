// The 20,000 practices with 200,000 contacts the memory benchmarks read, as SQL that stores them
// straight into a database file the program has initialised: a bulk import through a host
// would itself leave memory behind before the measured read.
export const PRACTICES = 20000;
export const CONTACTS_PER_PRACTICE = 10;

export function seedSql() {
  const count = (n) =>
    `WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ${n})`;
  return `BEGIN;
    ${count(PRACTICES)} INSERT INTO practices (name, type_, phone, street, city, state, zip, category)
      SELECT 'Practice ' || i, 'Clinic', '555-' || i, i || ' Main St', 'City ' || (i % 300),
             'NY', '10580', 'Category ' || (i % 8) FROM n;
    ${count(PRACTICES * CONTACTS_PER_PRACTICE)} INSERT INTO contacts
      (practice_id, salutation, first_name, last_name, title, email, phone, emailed, notes)
      SELECT (i - 1) / ${CONTACTS_PER_PRACTICE} + 1, 'Dr.', 'First' || i, 'Last' || (i % 997),
             'MD', 'person' || i || '@example.org', '555-1' || i, i % 3 = 0, 'notes ' || i FROM n;
    COMMIT;`;
}
