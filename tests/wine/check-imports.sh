#!/usr/bin/env bash
# Fails when a Windows program needs a DLL that is not Windows' own: the programs are linked
# fully static, so libstdc++-6.dll, libgcc_s_seh-1.dll or libwinpthread-1.dll (or any other
# DLL) in an import table means it would not start on a machine without them.
#
#   check-imports.sh OBJDUMP PROGRAM.exe|FOLDER...     a folder: every .exe directly in it
set -euo pipefail
objdump=${1:?usage: check-imports.sh OBJDUMP PROGRAM.exe|FOLDER...}
shift

# The system's own DLLs a program of ours may import, lower case.
system_dlls='^(kernel32|user32|gdi32|msvcrt|ucrtbase|advapi32|shell32|shlwapi|comctl32|comdlg32|ole32|oleaut32|uxtheme|dwmapi|msimg32|imm32|winmm|version|gdiplus|windowscodecs|ws2_32|bcrypt|api-ms-win-[a-z0-9-]+)\.dll$'

programs=()
for argument in "$@"; do
  if [ -d "$argument" ]; then
    for file in "$argument"/*.exe; do
      [ -e "$file" ] && programs+=("$file")
    done
  else
    programs+=("$argument")
  fi
done
if [ ${#programs[@]} -eq 0 ]; then
  echo "check-imports.sh: no program to check in $*" >&2
  exit 1
fi

status=0
for program in "${programs[@]}"; do
  if ! dump=$("$objdump" -p "$program"); then
    echo "FAIL $program: not a Windows program" >&2
    status=1
    continue
  fi
  mapfile -t dlls < <(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$dump")
  if [ ${#dlls[@]} -eq 0 ]; then
    echo "FAIL $program: no import table" >&2
    status=1
    continue
  fi
  foreign=()
  for dll in "${dlls[@]}"; do
    [[ ${dll,,} =~ $system_dlls ]] || foreign+=("$dll")
  done
  if [ ${#foreign[@]} -gt 0 ]; then
    echo "FAIL $program needs ${foreign[*]}" >&2
    status=1
  else
    echo "ok   $(basename "$program"): ${dlls[*]}"
  fi
done
exit $status
