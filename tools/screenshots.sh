#!/usr/bin/env bash
# Screenshots of the game's main screens, taken as a player reaches them: each is a fresh offline game run headless
# with a --script that taps its way to the screen, its last frame written by --screenshot (and more frames by
# --shots where a moment matters). Builds the Release game first (as ./run does).
#
#   tools/screenshots.sh [OUT_DIR]      (default: build/screenshots)
#   DOCS=1 tools/screenshots.sh         also writes docs/city.png, docs/match-clash.png and docs/album.png at half size
#
# ONLY="city city-built" takes only the shots named.
# GAME_BUILD=build/test takes the game and bundle of another build folder as they are (no build step).
#
# OUT_DIR/<name>.png for each screen: city, city-built (a new player's city after the first chain: the stadium
# upgraded, the management building built, empty plots), city-footer2, building, plot (an empty plot's construction
# screen), shop, album, pack, team, league, mail, chat, crest, welcome, profile, profile-info, profile-trophies,
# trophy-room (picking a trophy for the profile), bulletin, locker (its first category, empty), tutorial,
# match-kickoff, match-clash (the first clash's card picker), match-play (the match MATCH_FRAMES frames, 1500 by
# default, past the kick-off: the first clash played), match-goal (the card pulled up at every clash until the corner
# the player's side scores from: the goal in the event list, the score changed) and match-final (the match played to
# "FINAL", FINAL_FRAMES frames past the kick-off, 15000 by default);
# MATCH_SHOTS=N,M,... also keeps the run's frames N, M, ... as match-play-N.png and match-final-N.png.
set -euo pipefail
cd "$(dirname "$0")/.."
OUT="${1:-build/screenshots}"
mkdir -p "$OUT"
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
BUILD="${GAME_BUILD:-build/run}"
if [ -z "${GAME_BUILD:-}" ]; then
  tools/setup.sh
  cmake -S . -B build/run -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGAME_TESTS=OFF >/dev/null
  cmake --build build/run --target game bundle
fi
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

# shot NAME OPTIONS LINE... : a fresh game with OPTIONS runs the script LINEs; its last frame becomes OUT/NAME.png.
# SHOTS (frame numbers, comma separated) also keeps OUT/NAME-<frame>.png.
shot() {
  local name="$1" options="$2"
  shift 2
  [ -n "${ONLY:-}" ] && [[ " $ONLY " != *" $name "* ]] && return 0
  local dir="$WORK/$name"
  mkdir -p "$dir/home" "$dir/frames"
  printf '%s\n' "$@" > "$dir/script.txt"
  local extra=()
  [ -n "${SHOTS:-}" ] && extra=(--shots "$SHOTS")
  # shellcheck disable=SC2086
  if ! XDG_DATA_HOME="$dir/home" "$BUILD/game" --data "$BUILD/bundle" --headless $options --seed 1 \
      --script "$dir/script.txt" --screenshot "$dir/frames" "${extra[@]}" > "$dir/log.txt" 2>&1; then
    echo "screenshots: $name: the game failed, see its log:" >&2
    tail -20 "$dir/log.txt" >&2
    return 1
  fi
  grep "script: " "$dir/log.txt" >&2 || true
  local last
  last="$(ls "$dir/frames" | sed -n 's/^frame-\([0-9]*\)\.png$/\1/p' | sort -n | tail -1)"
  cp "$dir/frames/frame-$last.png" "$OUT/$name.png"
  for frame in ${SHOTS:+${SHOTS//,/ }}; do
    [ -f "$dir/frames/frame-$frame.png" ] && cp "$dir/frames/frame-$frame.png" "$OUT/$name-$frame.png"
  done
  echo "screenshots: $OUT/$name.png"
}

SKIP=--skip-first-run
shot city "$SKIP" "1 wait CCityLayer" "+90 wait CCityLayer"
# A new player's first chain played by taps: the stadium upgraded and the management building built on a free plot
# with gems, the level-up closed; the city then holds two buildings beside its empty plots.
shot city-built "" "1 wait CUniverseJoinPopup" "+10 tap playButton" "+1 wait CTutorialPopup" "+30 tap continuar" \
  "+1 wait CTutorialCityInput" "+90 tap stadium" "+1 wait CTutorialPopup" "+30 tap continuar" \
  "+1 wait CTutorialEditPopup" "+20 tap cityName" "+5 text Riverside FC" "+5 key return" "+10 tap btnContinuar" \
  "+1 wait CTutorialInput" "+30 tap premiumBtn" "+1 wait CTutorialCityInput" "+90 tap slot0" \
  "+1 wait CTutorialInput" "+30 tap list#1" "+1 wait CTutorialInput" "+30 tap premiumBtn" "+1 wait CTutorialPopup" \
  "+30 tap continuar" "+1 wait CLevelUpPopup" "+30 tap playbtn" "+1 wait CLevelRewardsPopup" "+30 tap closeBtn" \
  "+1 wait CBasicPopupImage" "+30 tap cancelBtn" "+1 wait CCityLayer" "+90 wait CCityLayer"
shot city-footer2 "$SKIP" "1 wait CCityLayer" "+30 tap draggerBar" "+60 wait CCityLayer"
shot building "$SKIP" "1 wait CCityLayer" "+30 tap stadium" "+60 wait CBuildingLayer" "+30 wait CBuildingLayer"
# An empty plot's construction screen: what can be built there.
shot plot "$SKIP" "1 wait CCityLayer" "+30 tap slot0" "+60 wait CBuildingLayer" "+30 wait CBuildingLayer"
shot shop "$SKIP" "1 wait CCityLayer" "+30 tap shop_btn" "+60 wait CShopLockerLayer" "+30 wait CShopLockerLayer"
shot album "$SKIP" "1 wait CCityLayer" "+30 tap album_btn" "+60 wait CCardAlbum" "+30 wait CCardAlbum"
shot pack "$SKIP" "1 wait CCityLayer" "+30 tap shop_btn" "+60 wait CShopLockerLayer" "+10 tap btn0" \
  "+60 tap packList#1/buyButton" "+90 wait COpenCardPackLayer" "+30 drag packContainer 130 0" \
  "+100 wait COpenCardPackLayer" "+60 wait COpenCardPackLayer"
shot team "$SKIP" "1 wait CCityLayer" "+30 open CTeamLayer" "+60 wait CTeamLayer" "+30 wait CTeamLayer"
shot league "$SKIP" "1 wait CCityLayer" "+30 tap ligue_btn" "+1 wait CBuildingLayer" \
  "+60 tap list#3/playLeagueButton" "+1 wait CLeagueMainLayer" "+90 wait CLeagueMainLayer"
shot mail "$SKIP" "1 wait CCityLayer" "+30 tap draggerBar" "+30 tap message_btn" "+1 wait CMailMainLayer" \
  "+60 wait CMailMainLayer"
shot chat "$SKIP" "1 wait CCityLayer" "+30 tap chatBtn" "+1 wait CChatMainLayer" "+60 wait CChatMainLayer"
shot crest "$SKIP" "1 wait CCityLayer" "+30 tap profileBtn" "+1 wait CProfileTabs" "+30 tap escudoBtn" \
  "+1 wait CProfileKitLayer" "+30 tap element2" "+1 wait CProfileEditShieldItem" "+30 wait CProfileEditShieldItem"
shot welcome "--frames 150" "1 wait CUniverseJoinPopup" "+30 wait CUniverseJoinPopup"
# The club profile's three pages, the trophy room picked from its first trophy place, the bulletin and the
# locker's first category, empty on a fresh game.
TO_PROFILE=("1 wait CCityLayer" "+30 tap profileBtn" "+1 wait CProfileTabs")
shot profile "$SKIP" "${TO_PROFILE[@]}" "+30 wait CProfileTabs"
shot profile-info "$SKIP" "${TO_PROFILE[@]}" "+30 tap cabeceraTabs/tab02Btn" "+30 wait CProfileTabs"
shot profile-trophies "$SKIP" "${TO_PROFILE[@]}" "+30 tap cabeceraTabs/tab03Btn" "+30 wait CProfileTabs"
shot trophy-room "$SKIP" "${TO_PROFILE[@]}" "+30 tap trophy1" "+1 wait CTrophiesLayer" "+30 wait CTrophiesLayer"
shot bulletin "$SKIP" "1 wait CCityLayer" "+30 tap draggerBar" "+30 tap share_btn" "+1 wait CBulletinPopup" \
  "+30 wait CBulletinPopup"
shot locker "$SKIP" "1 wait CCityLayer" "+30 tap shop_btn" "+60 wait CShopLockerLayer" "+10 tap cabeceraTabs/tab02Btn" \
  "+30 wait CShopLockerLayer"
shot tutorial "" "1 wait CUniverseJoinPopup" "+10 tap playButton" "+1 wait CTutorialPopup" "+30 wait CTutorialPopup"

# The live match of a challenge: the empty forward place filled, the pre-match screen, the kick-off, the first card
# clash's picker; frames every few seconds of play are kept to find a goal.
TO_MATCH=("1 wait CCityLayer" "+30 open CTeamLayer" "+60 wait CTeamLayer" "+10 down 472 237" "+3 up 472 237"
  "+60 wait CPlayerCardsLayer" "+10 drag cardFlow 0 -160" "+90 wait CTeamLayer" "+10 tap header/m_backBtn"
  "+60 wait CCityLayer" "+10 open CMatchStatistics challenge" "+60 wait CMatchStatistics" "+10 tap playButton"
  "+60 wait CMatchPreviousInfo" "+120 wait CMatchPreviousInfo" "+10 tap playbtn" "+60 wait CMatchMainLayer")
shot match-kickoff "$SKIP" "${TO_MATCH[@]}" "+690 wait CMatchMainLayer"
shot match-clash "$SKIP" "${TO_MATCH[@]}" "+700 wait CPlayerCardsPopup" "+30 wait CPlayerCardsPopup"
SHOTS="${MATCH_SHOTS:-}" shot match-play "$SKIP" "${TO_MATCH[@]}" "+690 wait CMatchMainLayer" \
  "+${MATCH_FRAMES:-1500} wait CMatchMainLayer"
# A clash played as a player plays it: its picker's centred card pulled up as soon as the cards show.
CLASH=("+1 wait CPlayerCardsPopup" "+30 drag cardFlow 0 -160" "+60 wait CMatchMainLayer")
# Every clash played with a card: the rival scores first, and the sixth clash, a corner in the 83rd minute, ends in
# the player's goal, shot while its row and the goal bar lead the event list at 1-1.
shot match-goal "$SKIP" "${TO_MATCH[@]}" "${CLASH[@]}" "${CLASH[@]}" "${CLASH[@]}" "${CLASH[@]}" "${CLASH[@]}" \
  "${CLASH[@]}" "+640 wait CMatchMainLayer"
# The match played on to its end with no card picked: "FINAL", the score, the events and the continue button.
SHOTS="${MATCH_SHOTS:-}" shot match-final "$SKIP" "${TO_MATCH[@]}" "+690 wait CMatchMainLayer" \
  "+${FINAL_FRAMES:-15000} wait CMatchMainLayer"

# The README's pictures: the city with its buildings, the live match's card clash and the album, at half size,
# into docs/.
if [ -n "${DOCS:-}" ]; then
  for pair in city-built:city match-play:match-clash album:album; do
    name="${pair%%:*}" doc="${pair##*:}"
    printf '<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="320" height="480">%s</svg>' \
      "<image xlink:href=\"data:image/png;base64,$(base64 -w0 "$OUT/$name.png")\" width=\"320\" height=\"480\"/>" \
      > "$WORK/$doc.svg"
    rsvg-convert "$WORK/$doc.svg" -o "docs/$doc.png"
    echo "screenshots: docs/$doc.png"
  done
fi
