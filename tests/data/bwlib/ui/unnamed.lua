-- Without a name the modal is named after the file.
Modal { Window { name = "plain" } }
