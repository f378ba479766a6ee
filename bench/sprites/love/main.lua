-- The sprite peers of sprites_bench: the scene it wrote, every frame
-- cleared, drawn, presented and waited for (glFinish), as the bench does with
-- ours. MODE "each": one love.graphics.draw per sprite in the same order,
-- each picture an image of its own. MODE "batch": the pictures on one atlas
-- page (page.png, its cells in page.txt) and one SpriteBatch, cleared and
-- filled with every sprite each frame, drawn with one call.
--   love DIR SCENE FRAMES WARMUP MODE
-- prints "figures <ms per frame> <CPU ms per frame> <draw calls>".
local ffi = require("ffi")
ffi.cdef [[ void* SDL_GL_GetProcAddress(const char* proc); ]]

local function readAll(path)
    local f = assert(io.open(path, "rb"))
    local s = f:read("*a")
    f:close()
    return s
end

function love.run()
    local args = love.arg.parseGameArguments(arg)
    local sceneFile, frames, warmup = args[1], tonumber(args[2]), tonumber(args[3])
    local mode = args[4] or "each"
    local glFinish = ffi.cast("void (*)(void)", ffi.C.SDL_GL_GetProcAddress("glFinish"))

    local lines = {}
    for line in io.lines(sceneFile) do lines[#lines + 1] = line end
    local dir = lines[1]
    local pictures, sprites = {}, {}
    for i = 2, #lines do
        local t, x, y, r, s = lines[i]:match("(%S+) (%S+) (%S+) (%S+) (%S+)")
        t = tonumber(t)
        if not pictures[t] then
            local name = "picture" .. t .. ".png"
            pictures[t] = love.graphics.newImage(
                love.filesystem.newFileData(readAll(dir .. "/" .. name), name))
        end
        sprites[#sprites + 1] = {pictures[t], tonumber(x), tonumber(y), tonumber(r), tonumber(s)}
    end

    local page, batch, cells = nil, nil, {}
    if mode == "batch" then
        page = love.graphics.newImage(love.filesystem.newFileData(readAll(dir .. "/page.png"), "page.png"))
        local w, h = page:getDimensions()
        local t = 0
        for line in io.lines(dir .. "/page.txt") do
            local x, y, cw, ch = line:match("(%S+) (%S+) (%S+) (%S+)")
            cells[t] = love.graphics.newQuad(tonumber(x), tonumber(y), tonumber(cw), tonumber(ch), w, h)
            t = t + 1
        end
        batch = love.graphics.newSpriteBatch(page, #sprites, "stream")
        for k = 1, #sprites do sprites[k].cell = cells[tonumber(lines[k + 1]:match("^(%S+)"))] end
    end

    local total, cpu, calls = 0, 0, 0
    for i = 1, warmup + frames do
        if i == warmup + 1 then total, cpu = 0, 0 end
        local t0 = love.timer.getTime()
        love.graphics.origin()
        love.graphics.clear(30 / 255, 30 / 255, 40 / 255, 1)
        love.graphics.setColor(1, 1, 1, 230 / 255)
        if batch then
            batch:clear()
            for k = 1, #sprites do
                local sp = sprites[k]
                batch:add(sp.cell, sp[2], sp[3], sp[4], sp[5], sp[5], 32, 32)
            end
            love.graphics.draw(batch)
        else
            for k = 1, #sprites do
                local sp = sprites[k]
                love.graphics.draw(sp[1], sp[2], sp[3], sp[4], sp[5], sp[5], 32, 32)
            end
        end
        calls = love.graphics.getStats().drawcalls
        love.graphics.present()
        cpu = cpu + (love.timer.getTime() - t0)
        glFinish()
        total = total + (love.timer.getTime() - t0)
    end
    print(string.format("figures %.4f %.4f %d", total * 1000 / frames, cpu * 1000 / frames, calls))
    return function() return 0 end
end
