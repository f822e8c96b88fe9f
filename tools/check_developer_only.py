#!/usr/bin/env python3
"""Configures the game's own build (as ./run does, configure only) and checks that none of the developer-only
sources (the debug team editor and its panel, which give cards and teams away, and the developers' login, which
chooses the credentials the start-up logs in with) is compiled into it."""
import json
import pathlib
import subprocess
import sys

DEVELOPER_ONLY = ("CDebugTeamEditorMgr.cpp", "GameCmdDebugChangeTeam.cpp", "CDebugTeamEdition.cpp",
                  "CDebugLoginPopup.cpp")


def main() -> int:
    root = pathlib.Path(sys.argv[1])
    build = pathlib.Path(sys.argv[2])
    subprocess.run(["cmake", "-S", str(root), "-B", str(build), "-G", "Ninja",
                    "-DCMAKE_BUILD_TYPE=RelWithDebInfo", "-DGAME_TESTS=OFF",
                    # Each source listed by itself, not in the groups of a unity build.
                    "-DGAME_UNITY=OFF"],
                   check=True, stdout=subprocess.DEVNULL)
    commands = json.loads((build / "compile_commands.json").read_text())
    files = [entry["file"] for entry in commands]
    if not any(name.endswith("CGameWorld.cpp") for name in files):
        print("developer_only: the game library is not in the release build's compile commands")
        return 1
    found = [name for name in files if name.endswith(DEVELOPER_ONLY)]
    for name in found:
        print("developer_only: compiled into the release build: " + name)
    if any("GAME_DEVELOPER" in entry["command"] for entry in commands):
        print("developer_only: the release build defines GAME_DEVELOPER")
        return 1
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
