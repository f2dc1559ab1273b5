-- SPDX-License-Identifier: GPL-3.0-or-later
-- A program that only draws a picture: the graphics modules alone, as the bare SDL peer starts
-- SDL's video alone.
function love.conf(t)
  t.window.title = "peer"
  t.window.width, t.window.height = 16, 16
  t.window.vsync = 0
  t.modules.audio, t.modules.sound, t.modules.joystick, t.modules.physics = false, false, false, false
end
