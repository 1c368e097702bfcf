# Sourced by the signal scripts. ended_within PID: waits for the process to end, at most 2 s
# after now; its exit code then, or 124 (it is killed then) when it is still running.
ended_within() {
  local pid=$1 since
  since=$(date +%s%N)
  while kill -0 "$pid" 2>/dev/null; do
    if [ $(( $(date +%s%N) - since )) -ge 2000000000 ]; then
      kill -9 "$pid"
      wait "$pid" 2>/dev/null
      return 124
    fi
    sleep 0.05
  done
  wait "$pid"
}
