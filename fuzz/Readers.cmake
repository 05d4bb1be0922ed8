# The readers that have a fuzz harness: fuzz_<reader> is built from fuzz_<reader>.cpp and its seeds
# are in corpus/<reader>/. Shared by the fuzz build and by the test build's runs over the seeds.
set(QM_FUZZ_READERS
  points layers string_folders folder_text class_defs plot_params mode_settings symbols templates
  job_texts job_settings line_types hatches relay metafiles range_tables
  symbol_library feature_codes)
