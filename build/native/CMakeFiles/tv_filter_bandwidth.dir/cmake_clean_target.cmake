file(REMOVE_RECURSE
  "libtv_filter_bandwidth.a"
)
