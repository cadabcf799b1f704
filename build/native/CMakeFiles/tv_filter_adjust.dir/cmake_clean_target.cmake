file(REMOVE_RECURSE
  "libtv_filter_adjust.a"
)
