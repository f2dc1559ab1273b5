-- SPDX-License-Identifier: GPL-3.0-or-later
-- love sprites FOLDER: the sprite scene as a plain LÖVE program draws it (one draw per disc and
-- per sparkle, which LÖVE batches itself), into a 768 x 1024 canvas; driven over standard input
-- and output as bench/peer/scene_peers.h describes. The discs come from FOLDER/discs.txt, the
-- pictures from FOLDER; the sparkles move as bench/peer/scene_motion.h moves them.
local W, H = 768, 1024
local SPRITE, SPARK, SPARKS = 64, 32, 300
local STEP = 1 / 60

local dir, canvas, back, disc, spark
local layouts, sparks, owed, t, rng = {}, {}, 0, 0, nil

local function say(line)
  io.write(line, "\n")
  io.flush()
end

local function picture(file)
  local f = io.open(dir .. "/" .. file, "rb")
  if not f then return nil end
  local bytes = f:read("*a")
  f:close()
  return love.graphics.newImage(love.filesystem.newFileData(bytes, file))
end

-- "disc-layouts COUNT", then a disc a line: x y rotation scaleX scaleY r g b opacity byX byY
-- period spin.
local function readLayouts()
  local f = io.open(dir .. "/discs.txt", "r")
  if not f then return nil end
  local count = tonumber(f:read("*l"):match("^disc%-layouts (%d+)$"))
  local list = {}
  for i = 1, count or 0 do
    local v = {}
    for word in f:read("*l"):gmatch("%S+") do v[#v + 1] = tonumber(word) end
    list[i] = {x = v[1], y = v[2], rotation = v[3], scaleX = v[4], scaleY = v[5], r = v[6] / 255, g = v[7] / 255,
               b = v[8] / 255, a = v[9] / 255, byX = v[10], byY = v[11], period = v[12], spin = v[13]}
  end
  f:close()
  return count and #list == count and list or nil
end

local function triangle(time, period)
  local phase = math.fmod(time, 2 * period) / period
  return phase < 1 and phase or 2 - phase
end

local function spread() return rng:random() * 2 - 1 end

local function stepFountain()
  owed = owed + SPARKS / 1.5 * STEP
  while owed >= 1 and #sparks < SPARKS do
    owed = owed - 1
    local angle, speed = math.rad(90 + 180 * spread()), 180 + 60 * spread()
    sparks[#sparks + 1] = {x = 384, y = 512, vx = speed * math.cos(angle), vy = speed * math.sin(angle), age = 0,
                           life = 1.5 + 0.5 * spread()}
  end
  if owed >= 1 then owed = 0 end
  local i = 1
  while i <= #sparks do
    local s = sparks[i]
    s.age = s.age + STEP
    if s.age >= s.life then
      sparks[i] = sparks[#sparks]
      sparks[#sparks] = nil
    else
      s.x, s.y = s.x + s.vx * STEP, s.y + s.vy * STEP
      i = i + 1
    end
  end
end

local function frame()
  t = t + STEP
  stepFountain()
  local g = love.graphics
  g.setCanvas(canvas)
  g.setBlendMode("replace")
  g.setColor(1, 1, 1, 1)
  g.draw(back, 0, 0)
  g.setBlendMode("alpha")
  for i = 1, #layouts do
    local s = layouts[i]
    local k = triangle(t, s.period)
    g.setColor(s.r, s.g, s.b, s.a)
    g.draw(disc, s.x + s.byX * k, H - (s.y + s.byY * k), math.rad(s.rotation + 360 * t / s.spin), s.scaleX, s.scaleY,
           SPRITE / 2, SPRITE / 2)
  end
  g.setBlendMode("add")
  for i = 1, #sparks do
    local s = sparks[i]
    local done = s.age / s.life
    local scale = (SPARK + (8 - SPARK) * done) / SPARK
    g.setColor(1, 1, 1, 1 - done)
    g.draw(spark, s.x, H - s.y, math.rad(360 * done), scale, scale, SPARK / 2, SPARK / 2)
  end
  g.setCanvas()
  -- Reading one pixel back waits until the frame is drawn.
  canvas:newImageData(1, 1, 0, 0, 1, 1)
end

local commands = {
  scene = function()
    layouts = readLayouts()
    if not layouts then return "error cannot read " .. dir .. "/discs.txt" end
    sparks, owed, t = {}, 0, 0
    rng = love.math.newRandomGenerator(3)
    return "ok"
  end,
  frames = function(count)
    if not rng then return "error no scene yet" end
    local times = {"ms"}
    for i = 1, count do
      local t0 = love.timer.getTime()
      frame()
      times[#times + 1] = string.format("%.4f", (love.timer.getTime() - t0) * 1000)
    end
    return table.concat(times, " ")
  end,
}

-- A Lua error is an answer like any other, and ends the program (rather than showing it in the
-- window and waiting).
function love.errorhandler(message)
  say("error " .. tostring(message):gsub("\n", " "))
  return function() return 1 end
end

function love.run()
  dir = love.arg.parseGameArguments(arg)[1]
  if dir then
    canvas = love.graphics.newCanvas(W, H)
    back, disc, spark = picture("backdrop.png"), picture("disc.png"), picture("spark.png")
  end
  -- The backdrop is drawn one to one: nearest gives the same pixels for less work. The discs
  -- and sparkles turn and scale, and keep LÖVE's linear filter.
  if back then back:setFilter("nearest", "nearest") end
  if not (back and disc and spark) then
    say("error cannot load the pictures of " .. tostring(dir))
    return function() return 1 end
  end
  say("ready " .. select(4, love.graphics.getRendererInfo()))
  return function()
    local line = io.read("*l")
    if not line then return 0 end
    local name, count = line:match("^(%S+)%s*(%d*)$")
    local command = commands[name or ""]
    say(command and command(tonumber(count)) or "error unknown command: " .. line)
  end
end
