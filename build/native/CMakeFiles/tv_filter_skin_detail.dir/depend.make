# Empty dependencies file for tv_filter_skin_detail.
# This may be replaced when dependencies are built.
