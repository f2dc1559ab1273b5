# SPDX-License-Identifier: GPL-3.0-or-later
# Rewrites a runner script into plain frame steps (wait, tap and drag spelled out exactly as
# the runner plays them) and inserts `shot` lines at chosen frames, so pictures can be taken
# in the middle of any command.
#   awk -v shots="FRAME:FILE,FRAME:FILE" -v every=N -v from=F -v to=T -v prefix=frame \
#       -f expand_script.awk SCRIPT
# `shots` are single pictures; with `every`, a picture every N frames from F to T (inclusive)
# named PREFIX-0001.png, PREFIX-0002.png, ... The script ends after the last picture. Names are
# relative: the runner writes them into its --shots folder.
function shoot(   i) {
  while (next_shot <= n_shots && shot_frame[next_shot] <= frame) { print "shot " shot_file[next_shot]; next_shot++ }
  if (every > 0 && frame >= from && frame <= to && (frame - from) % every == 0) {
    printf "shot %s-%04d.png\n", prefix, ++anim
  }
}
function last_frame() { return (every > 0 && to > shot_frame[n_shots]) ? to : shot_frame[n_shots] }
function step(n,   i) {
  for (i = 0; i < n; i++) {
    shoot()
    if (frame >= last_frame()) { print "quit"; done = 1; exit }
    print "frames 1"; frame++
  }
}
function dist(ax, ay, bx, by) { return sqrt((bx - ax) ^ 2 + (by - ay) ^ 2) }
BEGIN {
  n_shots = split(shots, list, ",")
  for (i = 1; i <= n_shots; i++) { split(list[i], kv, ":"); shot_frame[i] = kv[1] + 0; shot_file[i] = kv[2] }
  # In order of frame.
  for (i = 1; i <= n_shots; i++) for (j = i + 1; j <= n_shots; j++) if (shot_frame[j] < shot_frame[i]) {
    t = shot_frame[i]; shot_frame[i] = shot_frame[j]; shot_frame[j] = t
    t = shot_file[i]; shot_file[i] = shot_file[j]; shot_file[j] = t
  }
  next_shot = 1; frame = 0; anim = 0; background = 0
}
{ sub(/#.*/, "") }
NF == 0 { next }
$1 == "wait" { step(background ? 0 : int($2 * 60 + 0.5)); next }
$1 == "frames" { step(background ? 0 : $2); next }
$1 == "background" { background = 1; print; next }
$1 == "foreground" { background = 0; print; next }
$1 == "tap" { if (!background) { print "down " $2 " " $3; step(1); print "up " $2 " " $3; step(1) }; next }
$1 == "drag" {
  if (background) next
  n = int($2 * 60 + 0.5); if (n < 1) n = 1
  np = (NF - 2) / 2
  for (k = 1; k <= np; k++) { px[k] = $(1 + 2 * k); py[k] = $(2 + 2 * k) }
  total = 0; for (k = 2; k <= np; k++) total += dist(px[k - 1], py[k - 1], px[k], py[k])
  print "down " px[1] " " py[1]; step(1)
  seg = 2; before = 0
  for (i = 1; i <= n; i++) {
    if (i == n || total <= 0) { x = (i == n) ? px[np] : px[1]; y = (i == n) ? py[np] : py[1] }
    else {
      at = total * i / n
      while (seg < np && before + dist(px[seg - 1], py[seg - 1], px[seg], py[seg]) < at) {
        before += dist(px[seg - 1], py[seg - 1], px[seg], py[seg]); seg++
      }
      len = dist(px[seg - 1], py[seg - 1], px[seg], py[seg])
      f = len > 0 ? (at - before) / len : 1; if (f > 1) f = 1
      x = px[seg - 1] + (px[seg] - px[seg - 1]) * f; y = py[seg - 1] + (py[seg] - py[seg - 1]) * f
    }
    printf "move %.4f %.4f\n", x, y; step(1)
  }
  print "up " px[np] " " py[np]; step(1)
  next
}
$1 == "quit" { step(0); print "quit"; done = 1; exit }
$1 == "shot" { next }
{ print }
END { if (!done) { shoot(); print "quit" } }
