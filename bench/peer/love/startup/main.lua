-- SPDX-License-Identifier: GPL-3.0-or-later
-- love startup PICTURE: the LÖVE hello-world the game's start-up is compared with. Like
-- quill_peer_startup, it draws PICTURE (the title's background) over the whole of a
-- 768 x 1024 canvas, waits until it is drawn, prints "drawn RENDERER" and quits.
function love.load(args)
  local f = args[1] and io.open(args[1], "rb")
  if not f then
    io.stderr:write("love startup: cannot read ", tostring(args[1]), "\n")
    love.event.quit(1)
    return
  end
  local bytes = f:read("*a")
  f:close()
  local picture = love.graphics.newImage(love.filesystem.newFileData(bytes, "picture.png"))
  -- Filtered only when it is stretched: drawn one to one, nearest gives the same pixels.
  if picture:getWidth() == 768 and picture:getHeight() == 1024 then picture:setFilter("nearest", "nearest") end
  local canvas = love.graphics.newCanvas(768, 1024)
  love.graphics.setCanvas(canvas)
  love.graphics.draw(picture, 0, 0, 0, 768 / picture:getWidth(), 1024 / picture:getHeight())
  love.graphics.setCanvas()
  canvas:newImageData(1, 1, 0, 0, 1, 1)
  io.write("drawn ", select(4, love.graphics.getRendererInfo()), "\n")
  io.flush()
  love.event.quit(0)
end
