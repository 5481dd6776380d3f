#!/usr/bin/env bash
# The real interface inside the real program, driven like a user: a database seeded with a
# practice and a contact that exist nowhere else is shown in the window (read from the
# screen); in the composer the subject is edited with the Edit menu and its shortcuts
# (select all, copy, cut, paste, undo); sending hands the mailto: URL with that subject
# through the opener to the desktop's mail handler and marks the contact as e-mailed in
# the database.
# Usage: page_through_bridge_test.sh QUORVEL_CRM [SCREENSHOT_DIR]
export QUORVEL_CRM=$1
SHOT_DIR=${2:-}
# shellcheck source=tests/desktop/desktop_lib.sh
source "$(dirname "$0")/desktop_lib.sh"
[ -z "$SHOT_DIR" ] || mkdir -p "$SHOT_DIR"
make_home
trap remove_home EXIT

# The mail handler: a throw-away desktop entry that records the URL it is given.
opened="$TEST_HOME/opened.txt"
mkdir -p "$XDG_DATA_HOME/applications"
# shellcheck disable=SC2016 # $1 belongs to the handler script
printf '#!/bin/sh\nprintf "%%s\\n" "$1" >> "%s"\n' "$opened" >"$TEST_HOME/record-url.sh"
chmod +x "$TEST_HOME/record-url.sh"
printf '[Desktop Entry]\nType=Application\nName=Record URL\nExec=%s %%u\nMimeType=x-scheme-handler/mailto;\n' \
  "$TEST_HOME/record-url.sh" >"$XDG_DATA_HOME/applications/record-url.desktop"
printf '[Default Applications]\nx-scheme-handler/mailto=record-url.desktop\n' >"$XDG_CONFIG_HOME/mimeapps.list"

# A first start creates the database; the seed goes in while the program is closed.
start_app
wait_for_window >/dev/null
wait_for_answer get_stats
close_window
wait_for_exit 15
sqlite3 "$DB_FILE" "
  INSERT INTO sender_profile(id) VALUES (1);
  INSERT INTO practices(name, category, city) VALUES ('Zephyrhills Pediatrics', 'Pediatrics', 'Tampa');
  INSERT INTO contacts(practice_id, first_name, last_name, title, email)
    VALUES (last_insert_rowid(), 'Marguerite', 'Quillon', 'MD', 'mq@example.com');"

start_app
window=$(wait_for_window)
wait_for_answer get_contacts
find_word "$window" Zephyrhills seeded-practice >/dev/null
read -r x y < <(find_word "$window" Quillon seeded-contact)

# The contact's name opens its panel, with focus on the panel's Close button; the next
# control is its Compose button. The keys wait for the panel (its "Mark sent" button, which
# the row shows as an icon only): sent while it opened, on a busy machine, they reached the
# panel's Close.
xdotool windowactivate --sync "$window"
click_at "$x" "$y"
find_word "$window" Mark contact-panel >/dev/null
xdotool key Tab Return

# The subject is the lowest "Nutrition" on the screen, below the template picker's.
read -r x y < <(find_word "$window" Nutrition composer lowest)
click_at "$x" "$y"
xdotool key ctrl+a
read -r x y < <(find_word "$window" Edit menu-bar)
click_at "$x" "$y"
read -r x y < <(find_word "$window" Copy edit-menu)
click_at "$x" "$y"
# The web process hands the copied text to the clipboard asynchronously.
for _ in $(seq 50); do
  subject=$(xclip -o -selection clipboard 2>/dev/null || true)
  [[ "$subject" == *"Zephyrhills Pediatrics"* ]] && break
  sleep 0.1
done
echo "copied subject: $subject"
[[ "$subject" == *"Zephyrhills Pediatrics"* ]] || fail "Edit → Copy did not copy the subject filled in from the practice"
# Typed at a person's pace, and with a moment for the page's asynchronous clipboard.
xdotool key ctrl+x
sleep 1
xdotool key --delay 150 R e colon space
sleep 1
xdotool key ctrl+v
sleep 1
xdotool key --delay 150 exclam exclam
sleep 1
xdotool key ctrl+z
sleep 1
read -r x y < <(find_word "$window" Outlook composer-edited)
click_at "$x" "$y"
wait_for_answer record_email_sent

for _ in $(seq 50); do
  [ -s "$opened" ] && break
  sleep 0.1
done
url=$(head -n 1 "$opened" 2>/dev/null || true)
echo "mail handler got: $url"
[[ "$url" == mailto:mq@example.com\?subject=* ]] || fail "the mail handler was not given the contact's mailto: URL"
encoded=${url#*subject=}
encoded=${encoded%%&*}
sent_subject=$(printf '%b' "${encoded//%/\\x}")
[ "$sent_subject" = "Re: $subject" ] || fail "sent subject '$sent_subject', expected 'Re: $subject' (cut, paste and undo)"
emailed=$(sqlite3 "$DB_FILE" "SELECT emailed FROM contacts WHERE last_name = 'Quillon'")
[ "$emailed" = 1 ] || fail "the contact is not marked as e-mailed in the database"
recorded=$(sqlite3 "$DB_FILE" "SELECT h.kind || ':' || h.subject FROM contact_history h JOIN contacts c ON c.id = h.contact_id WHERE c.last_name = 'Quillon'")
[ "$recorded" = "emailed:Re: $subject" ] || fail "the e-mail is not in the contact's history: '$recorded'"

# File → Your Details…, as the menu bar activates it, opens the page's dialog of them.
gdbus call --session --dest "$APP_ID" --object-path /com/quorvel/quorvelcrm/window/1 \
  --method org.gtk.Actions.Activate your-details '[]' '{}' >/dev/null ||
  fail "the window has no your-details action"
wait_for_answer get_sender_profile
find_word "$window" details your-details >/dev/null
xdotool key Escape

close_window
wait_for_exit 15
[ "$EXIT_STATUS" = 0 ] || fail "closing the window ended the program with status $EXIT_STATUS"
echo "PASS"
