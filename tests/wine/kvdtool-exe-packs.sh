#!/usr/bin/env bash
# The Windows kvdtool, run under Wine on every shipped source, must write exactly the files of
# the shipped data folder (which the native kvdtool packed): the same GBK, line ends and
# sealing, and Chinese file names passed through the Windows command line.
#
#   kvdtool-exe-packs.sh EMULATOR KVDTOOL.exe CONFIG_DIR DATA_DIR SCRATCH_DIR
set -euo pipefail
emulator=$1 kvdtool=$2 config=$3 data=$4 scratch=$5

rm -rf "$scratch"
mkdir -p "$scratch/配置文件"
for source in "$config"/tables/*.txt; do
  kind=$(basename "$source" .txt)
  "$emulator" "$kvdtool" pack "$source" "$scratch/配置文件/$kind.kvd"
done
"$emulator" "$kvdtool" text "$config/kinds.txt" "$scratch/配置文件/1种类.ini"
"$emulator" "$kvdtool" text "$config/standards.ini" "$scratch/配置文件/0标准配置.ini"

diff -r "$data" "$scratch/配置文件"
echo "kvdtool.exe wrote the $(find "$data" -type f | wc -l) files of $data byte for byte"
rm -rf "$scratch"
