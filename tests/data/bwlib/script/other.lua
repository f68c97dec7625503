Modal { name = "other" }
