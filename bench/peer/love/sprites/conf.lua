-- SPDX-License-Identifier: GPL-3.0-or-later
-- The scene is drawn into a canvas, never to the window, so the window is as small as can be;
-- only the graphics modules are loaded.
function love.conf(t)
  t.window.title = "sprites"
  t.window.width, t.window.height = 16, 16
  t.window.vsync = 0
  t.modules.audio, t.modules.sound, t.modules.joystick, t.modules.physics = false, false, false, false
end
