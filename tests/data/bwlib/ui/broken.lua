-- A layout whose script fails half-way: the modal is not made.
local x = nil
x.field = 1
Modal { name = "broken" }
