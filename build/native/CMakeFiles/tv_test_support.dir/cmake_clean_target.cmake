file(REMOVE_RECURSE
  "libtv_test_support.a"
)
