-- Loaded by a path written in another letter case.
counterLoaded = (counterLoaded or 0) + 1
