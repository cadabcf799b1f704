file(REMOVE_RECURSE
  "libtv_filter_dropout.a"
)
