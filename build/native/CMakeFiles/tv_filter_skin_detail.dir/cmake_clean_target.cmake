file(REMOVE_RECURSE
  "libtv_filter_skin_detail.a"
)
