file(REMOVE_RECURSE
  "libkit_window.a"
)
