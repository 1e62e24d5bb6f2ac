#!/usr/bin/env bash
# The start menu on screen; the language switched from the options screen;
# quitting through the confirmation writes the settings.
source "$(dirname "$0")/lib.sh"
setup
start_game   # the start menu: black text on the board, the marker on Play

# Every step waits for its own effect: the marker on the expected row, and
# where the screen changes, text that only the new screen has. The options
# screen alone prints at x 480 (the language name).
press_until Down menu_is menu-start-options 300 blank 480 300
press_until Return menu_is menu-options 440 text 480 300                  # Options, highlight on Cancel
for row in 420 400 380 360 340 320; do
    press_until Up menu_is "menu-options-$row" "$row" text 480 300
done
press_until Up menu_is menu-options-language 300 text 480 300
press_until Return menu_is menu-options-english 300 text 480 300 \
    unlike menu-options-language 400 276 200 64                           # Italiano -> English
for row in 320 340 360 380 400 420; do
    press_until Down menu_is "menu-options-english-$row" "$row" text 480 300
done
press_until Down menu_is menu-options-cancel 440 text 480 300
press_until Return menu_is menu-start-english 300 blank 480 300 \
    unlike menu-start-options 400 276 120 64                              # back, in English

press_until Escape menu_is menu-quit 320 blank 480 300 \
    unlike menu-start-english 400 276 120 24                              # quit confirmation, on No
press_until Up menu_is menu-quit-yes 300
press_until Return game_ended                                             # Yes
wait_exit 10
[ "$EXIT_STATUS" = "0" ] || fail "exit status $EXIT_STATUS, expected 0$(game_errors)"
bytes="$(od -An -tu1 "$WORK/Settings.data" | tr -s ' ' | sed 's/^ //;s/ $//')"
[ "$bytes" = "1 3" ] || fail "Settings.data holds '$bytes', expected '1 3'"
echo "menus: ok"
