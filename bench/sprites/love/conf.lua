-- The sprite peer: a 768 x 1024 window, no vsync, no sound.
function love.conf(t)
    t.identity = "whiskerwell-sprites-bench"
    t.window.title = "sprites"
    t.window.width = 768
    t.window.height = 1024
    t.window.vsync = 0
    t.window.msaa = 0
    t.window.highdpi = false
    t.modules.audio = false
    t.modules.sound = false
    t.modules.joystick = false
    t.modules.physics = false
    t.modules.touch = false
    t.modules.video = false
end
