-- Measurement probe loaded into the mpv command-line player (the benchmarks' peer) with
-- --script. Options (--script-opts=probe-out=FILE,probe-mode=MODE):
--   play   keep the frame counters (dropped by decoder and output, delayed) and the wall-clock
--          time of the first frame shown up to date in FILE
--   start  write the wall-clock time of the first frame shown (ms since the epoch) and quit
--   seek   pause, then seek exactly to 20 fixed targets, timing each from the command to the
--          playback restart; write the times and quit
local utils = require 'mp.utils'

local out = mp.get_opt("probe-out")
local mode = mp.get_opt("probe-mode") or "play"

local function write(text)
    local f = io.open(out, "w")
    if f then
        f:write(text)
        f:close()
    end
end

-- Maps the player's own clock to the wall clock once, so the start time costs no process
-- launch at the moment it is taken.
local g_before = mp.get_time()
local date = utils.subprocess({ args = { "date", "+%s%N" }, cancellable = false })
local g_after = mp.get_time()
local epoch_ms = tonumber(date.stdout) / 1e6
local clock_ms = (g_before + g_after) / 2 * 1000

local function wall_ms()
    return epoch_ms + (mp.get_time() * 1000 - clock_ms)
end

if mode == "play" then
    local first = 0
    mp.register_event("playback-restart", function()
        if first == 0 then first = math.floor(wall_ms()) end
    end)
    local function counters()
        local function get(name) return mp.get_property_number(name, 0) end
        write(string.format("decoder-dropped %d\noutput-dropped %d\ndelayed %d\n" ..
            "first-frame-epoch-ms %d\n", get("decoder-frame-drop-count"),
            get("frame-drop-count"), get("vo-delayed-frame-count"), first))
    end
    mp.add_periodic_timer(0.25, counters)
elseif mode == "start" then
    mp.register_event("playback-restart", function()
        write(string.format("first-frame-epoch-ms %d\n", math.floor(wall_ms())))
        mp.command("quit")
    end)
elseif mode == "seek" then
    local targets = {}
    for i = 0, 19 do
        targets[#targets + 1] = 6.5 + ((i * 7) % 20) * 11.3
    end
    local results = {}
    local next_index = 1
    local started_at = nil
    local function seek_next()
        if next_index > #targets then
            write(table.concat(results, ""))
            mp.command("quit")
            return
        end
        started_at = mp.get_time()
        mp.commandv("seek", tostring(targets[next_index]), "absolute+exact")
    end
    local begun = false
    mp.register_event("playback-restart", function()
        if not begun then
            begun = true
            mp.set_property("pause", "yes")
            mp.add_timeout(0.8, seek_next)
            return
        end
        if started_at == nil then return end
        results[#results + 1] = string.format("seek %.1f %.1f\n", targets[next_index],
            (mp.get_time() - started_at) * 1000)
        started_at = nil
        next_index = next_index + 1
        mp.add_timeout(0.25, seek_next)
    end)
end
