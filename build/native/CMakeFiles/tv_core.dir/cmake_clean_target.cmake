file(REMOVE_RECURSE
  "libtv_core.a"
)
