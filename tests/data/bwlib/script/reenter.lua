-- The window's Init runs Lua of its own while this file is still running.
Modal { name = "reenter", Window { type = "Reenter", name = "r" } }
innerDone = (innerDone or 0) + 1
