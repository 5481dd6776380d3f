// The language the user's browser or desktop is set to, for every number and date shown. A
// desktop without one (LANG=C) names "c", which is no language: the script's own default
// serves then.
export function userLocale(): string | undefined {
  try {
    return Intl.getCanonicalLocales(navigator.language)[0];
  } catch {
    return undefined;
  }
}
