# A Windows program under Wine with a terminal for its console, as a user at a console
# has it; sourced, with wine_run and prefix set. What the program shows is read back as
# text, and keys are typed into it: through script(1), whose input is a pipe the test
# writes to and whose output is a transcript of the screen.
#   terminal_start TRANSCRIPT PROGRAM [ARGUMENTS...]   (environment: as the caller's)
#   terminal_wait_for TEXT [SECONDS]                   until the screen has shown TEXT
#   terminal_type KEYS                                 printf's escapes: '\r' Enter, '\003' Ctrl+C
#   terminal_end [SECONDS]                             waits for the program's end; its
#                                                      exit status in terminal_status
#   terminal_text                                      the transcript as plain text
terminal_transcript= terminal_keys= terminal_pid= terminal_fd= terminal_status=

terminal_start() {
  terminal_transcript=$1
  shift
  terminal_keys="$terminal_transcript.keys"
  rm -f "$terminal_keys" "$terminal_transcript"
  mkfifo "$terminal_keys"
  local command
  command=$(printf '%q ' "$wine_run" "$prefix" "$@")
  script -qfec "$command" /dev/null <"$terminal_keys" >"$terminal_transcript" 2>&1 &
  terminal_pid=$!
  # Opening the pipe lets script start; it stays open until the program has ended.
  exec {terminal_fd}>"$terminal_keys"
}

# Wine's console draws on the terminal with escape sequences: cursor shown and hidden, a
# run of spaces as a cursor move, a line cleared to its end. Taken out, or made spaces,
# what is left is the text; a carriage return that rewrites a line starts a line here.
terminal_text() {
  perl -pe 's/\e\[\?25[lh]//g; s/\e\[(\d*)C/" " x ($1 || 1)/ge; s/\e\[[0-9;?]*[A-Za-z]//g; s/\r(?!\n)/\n/g; s/\r//g' \
    "$terminal_transcript"
}

# Wine wraps the console's lines at its width: TEXT is looked for with the line breaks
# taken out. (Read whole first: grep -q leaving a pipe early would fail it under pipefail.)
terminal_shows() {
  local text
  text=$(terminal_text | tr -d '\n')
  grep -qF -- "$1" <<<"$text"
}

terminal_wait_for() {
  local text=$1 seconds=${2:-60} waited=0
  until terminal_shows "$text"; do
    kill -0 "$terminal_pid" 2>/dev/null || { terminal_shows "$text" && return 0; fail "the program ended before it showed '$text': $(terminal_text)"; }
    [ "$waited" -lt $((seconds * 10)) ] || fail "'$text' not shown within $seconds s: $(terminal_text)"
    sleep 0.1
    waited=$((waited + 1))
  done
}

terminal_type() { printf "$1" >&"$terminal_fd"; }

terminal_end() {
  local seconds=${1:-60} waited=0
  terminal_status=0
  while kill -0 "$terminal_pid" 2>/dev/null; do
    [ "$waited" -lt $((seconds * 10)) ] || { kill "$terminal_pid"; fail "the program did not end within $seconds s: $(terminal_text)"; }
    sleep 0.1
    waited=$((waited + 1))
  done
  wait "$terminal_pid" || terminal_status=$?
  exec {terminal_fd}>&-
  rm -f "$terminal_keys"
}
