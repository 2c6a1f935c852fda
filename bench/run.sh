#!/usr/bin/env bash
# Prints every benchmark's figures. Usage: bench/run.sh build/bin
set -eu
bin=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
python3 "$here/startup.py" "$bin" "$here/.."
python3 "$here/hangup.py" "$bin" "$here/.."
python3 "$here/line.py" "$bin" "$here/.." 10
python3 "$here/kaverna.py" "$bin" "$here/.."
python3 "$here/ssh.py" "$bin" "$here/.."
# 16 MB: at 4 MB a transfer lasts a tenth of a second and the ratio is mostly noise.
python3 "$here/zmodem.py" "$bin" "$here/.." 16
# 1000 messages each way: most of its 20 minutes are the exchange's own waits.
bash "$here/netexchange.sh" "$bin" "$here/.." 1000
# 64 nodes of one board on one telnet address, 64 callers at once.
FIGURES=1 bash "$here/../tests/e2e/manynodes.sh" "$bin" "$here/.." | grep -v passed
for b in "$bin"/*_bench; do
  [ -x "$b" ] && "$b"
done
exit 0
