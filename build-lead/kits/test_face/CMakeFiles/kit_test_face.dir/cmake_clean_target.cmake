file(REMOVE_RECURSE
  "libkit_test_face.a"
)
