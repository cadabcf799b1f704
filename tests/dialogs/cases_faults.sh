# A host that cannot store the settings (sourced by run_dialog_tests.sh): OK
# must not be reported as stored when NewBlock or the resize fails; the host
# keeps no block, or its block byte for byte.

run faults_ok_no_block sharpen ok_at_once.txt --refuse-settings-blocks
if [ "$status" -eq 3 ] && [ ! -e "$OUT/faults_ok_no_block.bin" ]; then pass faults_ok_no_block
else fail faults_ok_no_block "status $status; OK without a new block must answer 1 and leave no block"; fi

# A short block the dialog cannot grow to the record's size.
block "$OUT/faults_short.in" 257 0 0 250 0
run faults_ok_no_resize sharpen ok_at_once.txt --settings "$OUT/faults_short.in" --refuse-settings-blocks
if [ "$status" -eq 3 ] && cmp -s "$OUT/faults_short.in" "$OUT/faults_ok_no_resize.bin"; then pass faults_ok_no_resize
else fail faults_ok_no_resize "status $status, block [$(words "$OUT/faults_ok_no_resize.bin")]"; fi

# A block already of the record's size needs no resize: OK stores it.
block "$OUT/faults_whole.in" 257 0 0 250 0 0 0
run faults_ok_whole_block sharpen sharpen_slider_ok.txt --settings "$OUT/faults_whole.in" --refuse-settings-blocks
expect_block faults_ok_whole_block 0 "257 0 0 200 0 0 0"
